#pragma once
// The coroutine library under one name, Engine::coro. Standard libraries that
// predate C++20's <coroutine> (libc++ 13, which the WebAssembly build uses)
// ship the same types as <experimental/coroutine>; the compiler side is the
// same in both.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::coro
#else
#include <experimental/coroutine>
namespace Engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::coro
#endif
