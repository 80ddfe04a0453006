#pragma once
// The coroutine library types under one name. Standard libraries that predate
// <coroutine> (libc++ 13, which the browser build uses) ship them in
// <experimental/coroutine>; the compiler finds either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace pi::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace pi::co
#else
#include <experimental/coroutine>
namespace pi::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace pi::co
#endif
