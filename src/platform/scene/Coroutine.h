// The one place that names the coroutine header, so the web build can swap in
// its experimental spelling.
#pragma once

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace gb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace gb::coro
#else
#include <coroutine>
namespace gb::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace gb::coro
#endif
