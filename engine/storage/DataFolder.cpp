#include "engine/storage/DataFolder.h"

namespace Engine {

// The saved files are already on disk, flushed and renamed into place.
void DataFolder::Persist() {}

} // namespace Engine
