#pragma once
class Options;
class Protocol;

// The library, talents, people, pets and bestiary that the server sends on request. Its lists
// come with the library windows.
class LibraryStore {
public:
    LibraryStore(Protocol*, Options&) {}
};
