// What the file input and the file output share.
#include "file_module.h"

#include <cerrno>
#include <cstring>

// Holds the parts of a file module that do not depend on the direction of the data: setting up the
// instance's head and turning a failed open into a report and an error code. Reports carry the
// registry entry's id, or -1 when there is no entry.
int file_module_id(const file_module* m)
{
    return m->entry ? m->entry->id : -1;
}

int file_module_probe(const char*)
{
    return 0;
}

int file_module_init(file_module* m, void** instance, const char* name, const module_node* entry,
                     control_block* cb, const char* detail)
{
    if (!instance || !name || !*name) {
        report_error(cb, entry ? entry->id : -1, "internal error", detail);
        return ERR_INVALID_PARAMS;
    }
    // The copy is the last step that can fail, so a caller that frees the instance after an error
    // leaves no name behind.
    m->name = copy_text(name);
    if (!m->name) return ERR_NO_MEMORY;
    m->entry = entry;
    m->cb = cb;
    return 0;
}

int file_open_failure(const file_module* m, const char* title, int error)
{
    struct cause {
        int error;
        int code;
    };
    static const cause causes[] = {{EACCES, ERR_PERMISSION},
                                   {EISDIR, ERR_IS_DIRECTORY},
                                   {ENOENT, ERR_NO_SUCH_PATH},
                                   {ENOTDIR, ERR_NOT_DIRECTORY}};
    // A system error outside the table falls through to the system's own text and ERR_OPEN_FAILED.
    for (const cause& c : causes) {
        if (c.error == error) {
            report_error(m->cb, file_module_id(m), title, error_name(c.code));
            return c.code;
        }
    }
    report_error(m->cb, file_module_id(m), title, std::strerror(error));
    return ERR_OPEN_FAILED;
}
