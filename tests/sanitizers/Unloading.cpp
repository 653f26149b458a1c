// Mesa's GL driver is unloaded when the display closes, before LeakSanitizer looks at what is left at exit.
// What it keeps in its own variables would then seem leaked, from calls that can no longer be named, so no
// suppression could single it out. The driver stays loaded instead.

#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" {

int __interceptor_dlclose(void* handle);

int dlclose(void* handle)
{
    link_map* library = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && std::strstr(library->l_name, "/dri/"))
        return 0;
    return __interceptor_dlclose(handle);
}

} // extern "C"
