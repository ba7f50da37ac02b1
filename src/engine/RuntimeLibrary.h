#pragma once
// A library read at run time rather than linked, so that a run that never
// needs it never loads it. Opened with every symbol bound at once and kept
// for the process (nothing is ever closed). Desktop only: a page links its
// libraries in.
#include <dlfcn.h>

#include <string>

namespace Engine {

class RuntimeLibrary {
 public:
  // name: a library's soname (found as a linked library would be) or an
  // absolute path.
  explicit RuntimeLibrary(const std::string& name)
      : name_(name), handle_(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
      const char* error = dlerror();
      error_ = error ? error : name + " was not found";
    }
  }

  bool open() const { return handle_ != nullptr; }
  // Why it cannot be used: it did not open, or the function it lacked.
  const std::string& error() const { return error_; }

  // Looks up a function by name; false, with the reason in error(), when
  // the library is not open or lacks it.
  template <typename Function>
  bool Find(const char* symbol, Function& function) {
    function = handle_ ? reinterpret_cast<Function>(dlsym(handle_, symbol)) : nullptr;
    if (!function && handle_) error_ = name_ + " lacks " + symbol;
    return function != nullptr;
  }

 private:
  std::string name_;
  void* handle_;
  std::string error_;
};

}  // namespace Engine
