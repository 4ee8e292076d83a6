#pragma once

// The reference count of our Direct3D 9 stand-in's objects: made with one reference, deleted
// when the last one is released.
class Direct3DObject {
public:
    Direct3DObject() = default;
    Direct3DObject(const Direct3DObject&) = delete;
    Direct3DObject& operator=(const Direct3DObject&) = delete;

    unsigned AddRef() { return ++references; }
    unsigned Release() {
        const unsigned left = --references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~Direct3DObject() = default;

private:
    unsigned references = 1;
};
