// Named properties (texts or 32-bit integers) with change watchers.
#pragma once

#include <cstddef>
#include <cstdint>

enum property_type { PROPERTY_TEXT = 0, PROPERTY_INT = 1 };

union property_value {
    char* text;
    int32_t number;
};

// Called with the property's name and a pointer to its value, or none when
// the property is being deleted. A watcher may remove itself (or any other
// watcher) from inside the call.
typedef void (*watcher_callback)(void* user, const char* name, const property_value* value);

struct property;
struct watcher;

// One entry of a snapshot; its pointers point into the live properties (or,
// for an entry read from an image, into the reader's buffer).
struct property_entry {
    const char* name;
    int32_t type;
    union {
        const char* text;
        int32_t number;
    } value;
};

struct property_snapshot_result {
    int count;
    property_entry* entries;
};

struct property_list {
    property* properties;       // newest first
    watcher* watchers;          // newest first
    property_entry* snapshot;   // last snapshot array, or none
    int notify_depth;           // > 0 while watchers are being called
    int removed_watchers;       // watchers unlinked later, when no call is running
};

int property_list_create(property_list** list);
int property_list_destroy(property_list* list);

int property_set_int(property_list* list, const char* name, int32_t value);
int property_get_int(property_list* list, const char* name, int32_t* value);
int property_set_string(property_list* list, const char* name, const char* text);
// buffer_size is the room in buffer; a text that does not fit with its
// terminator gives -102 and an empty buffer.
int property_get_string(property_list* list, const char* name, char* buffer, size_t buffer_size);
int property_delete(property_list* list, const char* name);
void property_clear(property_list* list);

int watcher_add(property_list* list, const char* name, void* user, watcher_callback callback,
                watcher** handle);
int watcher_remove(property_list* list, watcher* handle);

int property_snapshot(property_list* list, property_snapshot_result* result);
size_t snapshot_image_size(const property_snapshot_result* snapshot);
size_t snapshot_write_image(const property_snapshot_result* snapshot, unsigned char* buffer);
// Reads an image written by snapshot_write_image. The buffer must hold
// count * sizeof(property_entry) bytes of entries followed by every name and
// text with its terminator; snapshot_read_buffer_size gives that room.
size_t snapshot_read_image(property_snapshot_result* snapshot, const unsigned char* image,
                           void* buffer);
size_t snapshot_read_buffer_size(const unsigned char* image);
