// A callable taking nothing and returning nothing, for delayed calls and tween completions.
// Unlike std::function it keeps captures of up to six pointers in place (a component and a
// member function, a few pointers and a token), so the usual delayed call allocates nothing,
// and it is move-only, so its captures are never copied.
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

class Callback {
  public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <
        class F, class Fn = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<Fn, Callback> && std::is_invocable_r_v<void, Fn&>>>
    Callback(F&& f) {
        // An empty std::function (or a null function pointer) makes an empty callback.
        if constexpr (std::is_same_v<Fn, std::function<void()>> || std::is_pointer_v<Fn>)
            if (!f) return;
        if constexpr (kFitsInPlace<Fn>) {
            new (mStorage) Fn(std::forward<F>(f));
            mOps = &kInPlace<Fn>;
        } else {
            *reinterpret_cast<Fn**>(mStorage) = new Fn(std::forward<F>(f));
            mOps = &kOnHeap<Fn>;
        }
    }
    Callback(Callback&& o) noexcept { take(o); }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            reset();
            take(o);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { reset(); }

    explicit operator bool() const { return mOps != nullptr; }
    void operator()() {
        if (!mOps) throw std::bad_function_call();
        mOps->call(mStorage);
    }

  private:
    static constexpr std::size_t kSize = 6 * sizeof(void*);
    template <class Fn>
    static constexpr bool kFitsInPlace =
        sizeof(Fn) <= kSize &&
        alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;
    struct Ops {
        void (*call)(void* storage);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };
    template <class Fn>
    static constexpr Ops kInPlace{[](void* s) { (*static_cast<Fn*>(s))(); },
                                  [](void* from, void* to) noexcept {
                                      new (to) Fn(std::move(*static_cast<Fn*>(from)));
                                      static_cast<Fn*>(from)->~Fn();
                                  },
                                  [](void* s) noexcept { static_cast<Fn*>(s)->~Fn(); }};
    template <class Fn>
    static constexpr Ops kOnHeap{
        [](void* s) { (**static_cast<Fn**>(s))(); },
        [](void* from, void* to) noexcept { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
        [](void* s) noexcept { delete *static_cast<Fn**>(s); }};

    void take(Callback& o) noexcept {
        if (!o.mOps) return;
        o.mOps->move(o.mStorage, mStorage);
        mOps = std::exchange(o.mOps, nullptr);
    }
    void reset() noexcept {
        if (mOps) std::exchange(mOps, nullptr)->destroy(mStorage);
    }

    alignas(std::max_align_t) unsigned char mStorage[kSize];
    const Ops* mOps = nullptr;
};

}  // namespace eng
