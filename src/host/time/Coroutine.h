#pragma once
// The coroutine types every routine file uses, from <coroutine> where the C++ library has it
// and from <experimental/coroutine> where it is older (the browser build's libc++ 13 has only
// the latter; its compiler looks in both places). Include this, never <coroutine> itself.
#if __has_include(<coroutine>)
#include <coroutine>
namespace host::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace host::co
#else
#include <experimental/coroutine>
namespace host::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace host::co
#endif
