// Identity of engine objects (game objects and components) and the
// generation-checked handles that refer to them. A handle reads as empty once
// the object it names has been destroyed, so game code can keep references to
// enemies, bullets or the hero without ever following a dangling pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb {

/// Base of everything a handle can name. Registers itself in a global slot
/// table on construction and frees its slot (bumping the generation) on
/// destruction. Not copyable: identity is the point.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Slot index in the registry; unique among live objects.
    uint32_t SlotIndex() const { return slot_; }
    /// Generation of the slot at the time this object took it.
    uint32_t SlotGeneration() const { return generation_; }

    /// Looks up a live object by slot and generation; null if it is gone.
    static Object* Lookup(uint32_t slot, uint32_t generation);
    /// Number of live registered objects (for leak checks in tests).
    static size_t LiveCount();

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// A weak reference to an Object of type T. Reads as null after the object is
/// destroyed, even if its memory slot is reused by another object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            slot_ = object->SlotIndex();
            generation_ = object->SlotGeneration();
        }
    }

    /// The object, or null when none was set or it has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Lookup(slot_, generation_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { slot_ = 0; generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never matches a live object
};

}  // namespace gb
