// What the file input and the file output share: the first members of
// their instances, making an instance, reporting a file that would not
// open, keeping data files off the standard descriptors, and telling whether
// a descriptor writes and two file statuses are of one file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "../engine/engine.h"

struct file_module {
    char* name;                 // own copy of the name the module was made with
    const module_node* entry;   // registry entry: the module id of reports
    control_block* cb;
    FILE* file;                 // the open file, standard input or standard output
    bool is_standard;           // standard input or output, which is never closed
};

int file_module_id(const file_module* m);

// Both accept every name: 0.
int file_module_probe(const char* name);

// Fills the head of a zeroed instance: -102 for a missing or empty name
// (reported as "internal error" with `detail`), -100 when memory runs out.
int file_module_init(file_module* m, void** instance, const char* name, const module_node* entry,
                     control_block* cb, const char* detail);

// A new zeroed Instance (a file_module with more members) in *instance.
template <class Instance>
int file_module_new(void** instance, const char* name, const module_node* entry, control_block* cb,
                    const char* detail)
{
    Instance* m = static_cast<Instance*>(std::calloc(1, sizeof(Instance)));
    if (!m) return ERR_NO_MEMORY;
    int r = file_module_init(m, instance, name, entry, cb, detail);
    if (r != 0) {
        std::free(m);
        return r;
    }
    *instance = m;
    return 0;
}

// Reports a failed open under `title`: permission denied (-504), is a
// directory (-516), no such file or directory (-517) and not a directory
// (-518) by their own codes, any other system error by its text and -500.
int file_open_failure(const file_module* m, const char* title, int error);

// A data file's descriptor moved above standard input, output and error:
// when one of them is closed, the lowest free number that an open gives is
// theirs, and standard output would then name the data file. The descriptor
// as it was when the move fails; -1 stays -1.
inline int above_standard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    int moved = fcntl(fd, F_DUPFD, STDERR_FILENO + 1);
    if (moved < 0) return fd;
    close(fd);
    return moved;
}

// Whether the descriptor is open for writing.
inline bool writable(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

// Whether two statuses are of one file (the same device and inode).
inline bool same_file(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
