# `cmake --install` lays out a game that runs from the prefix: the binary in bin/, and in
# share/plintor/ the committed assets, what the asset generator drew and the font, in one
# folder (the binary finds it relative to its own folder, see Resources).
install(TARGETS plintor RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PLINTOR_ASSETS_DIR}/" DESTINATION "${PLINTOR_INSTALL_DATADIR}")
install(DIRECTORY "${PLINTOR_GENERATED_DIR}/" DESTINATION "${PLINTOR_INSTALL_DATADIR}")
install(DIRECTORY "${PLINTOR_SHIPPED_DIR}/" DESTINATION "${PLINTOR_INSTALL_DATADIR}")
