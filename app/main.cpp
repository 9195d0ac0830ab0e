/*
 * Passes the command line and the game's hooks to App::Run.
 */
#include "app/App.h"
#include "app/GameSetup.h"

int main(int argc, char** argv) { return App::Run(argc, argv, App::MakeGameHooks()); }
