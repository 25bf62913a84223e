#pragma once
// One place that picks the coroutine header: the desktop toolchain has
// <coroutine>, the WebAssembly one (libc++ 13) only <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(VOLLEY_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
