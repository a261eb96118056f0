#pragma once
// Base of the objects that hold a resource which can be dropped and set up again
// (textures, the menu system). `initialized` says whether the resource is held.

class TResource {
public:
    // Drops whatever the object holds and clears `initialized`; safe to call again.
    virtual void release() = 0;
    virtual ~TResource() = default;

    bool initialized = false;
};
