#pragma once

namespace Engine {

// The data folder as the platform keeps it. On a desktop the files the game writes are the stored
// files. The browser build writes into a file system in memory that mirrors the page's IndexedDB;
// Persist() hands the folder's changes on to IndexedDB, so a reload or a closed tab keeps them.
// The preference store calls it after every successful save. Main thread only.
class DataFolder {
public:
    static void Persist();
};

} // namespace Engine
