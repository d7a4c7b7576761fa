// Coroutine: the standard coroutine support, wherever the standard library keeps it.
//
// The browser toolchain's library (clang 14's libc++) still has it only under
// std::experimental; its compiler accepts that with a deprecation warning.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
