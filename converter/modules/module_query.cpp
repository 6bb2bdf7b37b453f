// The answers of a module's query.
#include "module_query.h"

#include <cstring>

// Copies the parts of a module description chosen by the flags into the caller's module_info,
// whose name and description must have room for the strings. A name request returns before the
// device and codec answers.
int answer_query(const module_description& module, module_info* info, int flags)
{
    if (!info) return ERR_INVALID_PARAMS;
    if (flags & QUERY_NAME) {
        std::strcpy(info->name, module.name);
        std::strcpy(info->description, module.version);
        if (flags & QUERY_DEVICE_COUNT) info->index = module.device_count;
        return 0;
    }
    // Overwrites the index that the device request below reads, so count and device need separate
    // calls.
    if (flags & QUERY_DEVICE_COUNT) info->index = module.device_count;
    if (flags & QUERY_DEVICE) {
        if (info->index < 0 || info->index >= module.device_count) return ERR_INVALID_PARAMS;
        const device_entry& device = module.devices[info->index];
        std::strcpy(info->name, device.name);
        std::strcpy(info->description, device.description);
        info->kind = device.kind;
    }
    if (module.codec && (flags & QUERY_DECODE_SIZE)) info->max_decode_size = module.max_decode_size;
    if (module.codec && (flags & QUERY_KIND)) info->kind = module.kind;
    return 0;
}
