// A function of the database library that Qt's SQL driver loaded with itself. The history never
// links those libraries: libpq alone brings some twenty more (TLS, Kerberos, LDAP) that would
// load at every start of the program, before its first window, SQLite users' too.
#pragma once

#include <dlfcn.h>

namespace history {

// The function, where the library is loaded already; none otherwise. The call then goes to the
// very library that the driver's connection uses.
template <typename Function>
Function* driverLibraryFunction(const char* library, const char* name)
{
    void* const handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto* const function = reinterpret_cast<Function*>(dlsym(handle, name));
    // The driver keeps the library loaded; this only gives back the reference just taken.
    dlclose(handle);
    return function;
}

} // namespace history
