#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Work a handler hands to its host for the game screen or its stores. The host mostly runs it
// at once, and then only borrows the handler's callable: nothing is copied or allocated. Only
// work that must wait is kept, moved (or, from a named callable, copied) into a std::function.
// A PostedWork refers to the callable it was made from, so it lives only as long as the call
// it is passed to; a host keeps it solely through Keep.
//
// Work that holds records larger than the message they came from says so: a callable with a
// `size_t HeldBytes() const` member answers it through HeldBytes, asked only of work that waits,
// so that the host can bound what waiting work holds.
template <typename Arg>
class PostedWork {
public:
    template <typename Work>
        requires(!std::is_same_v<std::remove_cvref_t<Work>, PostedWork> && std::is_invocable_v<Work&, Arg>)
    PostedWork(Work&& work) // NOLINT(google-explicit-constructor): handlers pass lambdas as they are
        : callable(const_cast<void*>(static_cast<const void*>(std::addressof(work)))),
          run([](void* callable, Arg arg) { (*static_cast<std::remove_reference_t<Work>*>(callable))(arg); }),
          keep([](void* callable) {
              auto& held = *static_cast<std::remove_reference_t<Work>*>(callable);
              if constexpr (std::is_lvalue_reference_v<Work>)
                  return std::function<void(Arg)>(held);
              else
                  return std::function<void(Arg)>(std::move(held));
          }),
          heldBytes([](void* callable) -> size_t {
              const auto& held = *static_cast<std::remove_reference_t<Work>*>(callable);
              if constexpr (requires { held.HeldBytes(); })
                  return sizeof held + held.HeldBytes();
              else
                  return 0;
          }) {}

    void operator()(Arg arg) const { run(callable, arg); }
    // The work as a std::function that outlives the call; a callable passed as a temporary is
    // moved into it, so the work is then run only through the result.
    std::function<void(Arg)> Keep() const { return keep(callable); }
    // What the kept work would hold, itself and the bytes it states, or 0 when it states nothing.
    // Asked before Keep, which may move the work out.
    size_t HeldBytes() const { return heldBytes(callable); }

private:
    void* callable;
    void (*run)(void*, Arg);
    std::function<void(Arg)> (*keep)(void*);
    size_t (*heldBytes)(void*);
};
