#pragma once
// <coroutine> where the standard library has it; otherwise (libc++ 13, the browser build's) the
// same types from <experimental/coroutine>, named as in the standard, which clang accepts for
// C++20 coroutines.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
