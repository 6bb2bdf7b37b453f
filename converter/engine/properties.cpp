// Property lists and watchers.
#include "properties.h"

#include <cstdlib>
#include <cstring>

#include "byte_order.h"
#include "engine.h"

// Keeps named texts and integers in a linked list, tells watchers when one is set or deleted, and
// turns a snapshot of the list into a flat byte image and back. The setters look a name up, add it
// when it is new, store the value and then notify; property_delete notifies first and unlinks
// afterwards. Watchers removed while a notification runs are only marked, and are swept when the
// outermost one ends. A snapshot borrows the pointers of the live properties, and the image
// functions work on such a snapshot without needing the list.
struct property {
    char* name;
    int32_t type;
    property_value value;
    property* next;
    property* previous;
};

// The tie to a property is made by comparing names at each notification, so a watcher may wait for
// a property that does not exist yet, and several may share a name.
struct watcher {
    char* name;
    void* user;
    watcher_callback callback;   // none once removed during a notification
    watcher* next;
    watcher* previous;
};

// Names and texts must fit the 16-bit length fields of the snapshot image.
static bool fits_image(const char* text)
{
    // The terminator is not counted: 65535 characters still pass, while 65536 would become 0 in
    // the 16-bit field.
    return std::strlen(text) < 65536;
}

// The setters search here before they add, which keeps each name in the list once.
static property* find_property(property_list* list, const char* name)
{
    for (property* p = list->properties; p; p = p->next)
        if (std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}

static void free_watcher(watcher* w)
{
    std::free(w->name);
    std::free(w);
}

// A watcher without a previous one is taken for the head, so w must be in this list. Freeing it is
// left to the caller.
static void unlink_watcher(property_list* list, watcher* w)
{
    if (w->previous) w->previous->next = w->next;
    else list->watchers = w->next;
    if (w->next) w->next->previous = w->previous;
}

// Frees the watchers that were removed while a notification was running.
static void sweep_removed_watchers(property_list* list)
{
    watcher* w = list->watchers;
    while (w) {
        watcher* next = w->next;
        if (!w->callback) {
            unlink_watcher(list, w);
            free_watcher(w);
        }
        w = next;
    }
    list->removed_watchers = 0;
}

// Callbacks may set other properties and so come back in here; the depth counts these nested runs.
// A watcher added by a callback goes to the head, which this walk has already passed, so it is
// first called by a later notification.
static void notify(property_list* list, property* p, bool deleted)
{
    list->notify_depth++;
    for (watcher* w = list->watchers; w; w = w->next) {
        if (w->callback && std::strcmp(w->name, p->name) == 0)
            w->callback(w->user, p->name, deleted ? nullptr : &p->value);
    }
    list->notify_depth--;
    // Only the outermost run may free, because an outer walk still reads next from the watcher it
    // is calling, and that one may be marked as removed.
    if (list->notify_depth == 0 && list->removed_watchers) sweep_removed_watchers(list);
}

static void link_property(property_list* list, property* p)
{
    p->previous = nullptr;
    p->next = list->properties;
    if (list->properties) list->properties->previous = p;
    list->properties = p;
}

// A zeroed property or watcher with a copy of name; none when memory runs out.
template <class Record>
static Record* new_named(const char* name)
{
    // Zeroed memory gives the new record null links and a new property a null text; watcher_add
    // and property_set_string count on that.
    Record* r = static_cast<Record*>(std::calloc(1, sizeof(Record)));
    if (!r) return nullptr;
    r->name = copy_text(name);
    if (!r->name) {
        std::free(r);
        return nullptr;
    }
    return r;
}

// A new property of that name and type at the head of the list, its value
// zero; none when memory runs out.
static property* add_property(property_list* list, const char* name, int32_t type)
{
    property* p = new_named<property>(name);
    if (!p) return nullptr;
    p->type = type;
    link_property(list, p);
    return p;
}

static void free_property(property* p)
{
    // Only a text owns memory behind its value. For an integer the same union bytes hold the
    // number and must not be freed.
    if (p->type == PROPERTY_TEXT) std::free(p->value.text);
    std::free(p->name);
    std::free(p);
}

int property_list_create(property_list** list)
{
    if (!list) return ERR_INVALID_PARAMS;
    property_list* l = static_cast<property_list*>(std::calloc(1, sizeof(property_list)));
    if (!l) return ERR_NO_MEMORY;
    *list = l;
    return 0;
}

// A null list is no error. Must not be called from a watcher, as the running notification would go
// on reading the freed list.
int property_list_destroy(property_list* list)
{
    if (!list) return 0;
    property_clear(list);
    watcher* w = list->watchers;
    while (w) {
        watcher* next = w->next;
        free_watcher(w);
        w = next;
    }
    std::free(list->snapshot);
    std::free(list);
    return 0;
}

int property_set_int(property_list* list, const char* name, int32_t value)
{
    if (!list || !name || !fits_image(name)) return ERR_INVALID_PARAMS;
    property* p = find_property(list, name);
    // A property keeps the type it was created with until it is deleted.
    if (p && p->type != PROPERTY_INT) return ERR_PROPERTY_TYPE;
    if (!p) p = add_property(list, name, PROPERTY_INT);
    if (!p) return ERR_NO_MEMORY;
    p->value.number = value;
    notify(list, p, false);
    return 0;
}

int property_get_int(property_list* list, const char* name, int32_t* value)
{
    if (!list || !name || !value) return ERR_INVALID_PARAMS;
    property* p = find_property(list, name);
    if (!p) return ERR_NO_PROPERTY;
    if (p->type != PROPERTY_INT) return ERR_PROPERTY_TYPE;
    *value = p->value.number;
    return 0;
}

int property_set_string(property_list* list, const char* name, const char* text)
{
    if (!list || !name || !text || !fits_image(name) || !fits_image(text)) return ERR_INVALID_PARAMS;
    property* p = find_property(list, name);
    if (p && p->type != PROPERTY_TEXT) return ERR_PROPERTY_TYPE;
    // Copied before anything changes: when memory runs out the old text stays, a new property is
    // never left without a text, and text may even point at the current value, which is freed only
    // below.
    char* copy = copy_text(text);
    if (!copy) return ERR_NO_MEMORY;
    if (!p) p = add_property(list, name, PROPERTY_TEXT);
    if (!p) {
        std::free(copy);
        return ERR_NO_MEMORY;
    }
    std::free(p->value.text);   // none for a new property
    p->value.text = copy;
    notify(list, p, false);
    return 0;
}

int property_get_string(property_list* list, const char* name, char* buffer, size_t buffer_size)
{
    if (!list || !name || !buffer) return ERR_INVALID_PARAMS;
    property* p = find_property(list, name);
    if (!p) return ERR_NO_PROPERTY;
    if (p->type != PROPERTY_TEXT) return ERR_PROPERTY_TYPE;
    size_t n = std::strlen(p->value.text) + 1;
    if (n > buffer_size) {
        if (buffer_size > 0) buffer[0] = '\0';
        return ERR_INVALID_PARAMS;
    }
    std::memcpy(buffer, p->value.text, n);
    return 0;
}

int property_delete(property_list* list, const char* name)
{
    if (!list || !name) return ERR_NO_PROPERTY;
    property* p = find_property(list, name);
    if (!p) return ERR_NO_PROPERTY;
    // Runs before the unlinking, so the name given to the watchers is still valid and a getter
    // called from one still finds the property.
    notify(list, p, true);
    if (p->previous) p->previous->next = p->next;
    else list->properties = p->next;
    if (p->next) p->next->previous = p->previous;
    free_property(p);
    return 0;
}

// Calls no watcher, unlike property_delete. The watchers stay registered for properties set later.
void property_clear(property_list* list)
{
    if (!list) return;
    property* p = list->properties;
    while (p) {
        property* next = p->next;
        free_property(p);
        p = next;
    }
    list->properties = nullptr;
}

int watcher_add(property_list* list, const char* name, void* user, watcher_callback callback,
                watcher** handle)
{
    if (!list || !name || !callback || !handle) return ERR_INVALID_PARAMS;
    watcher* w = new_named<watcher>(name);
    if (!w) return ERR_NO_MEMORY;
    w->user = user;
    w->callback = callback;
    w->next = list->watchers;
    if (list->watchers) list->watchers->previous = w;
    list->watchers = w;
    *handle = w;
    return 0;
}

int watcher_remove(property_list* list, watcher* handle)
{
    if (!list || !handle) return ERR_INVALID_PARAMS;
    watcher* w = list->watchers;
    while (w && w != handle) w = w->next;
    // A second removal during the same notification finds the callback cleared and is refused like
    // an unknown handle.
    if (!w || !w->callback) return ERR_UNKNOWN;
    if (list->notify_depth > 0) {
        // A notification is walking the list: unlink after it ends.
        w->callback = nullptr;
        list->removed_watchers++;
        return 0;
    }
    unlink_watcher(list, w);
    free_watcher(w);
    return 0;
}

// The list owns the array and frees it at the next call, so only the latest snapshot can be used.
// Setting a text anew or deleting a property also ends the pointers taken from it.
int property_snapshot(property_list* list, property_snapshot_result* result)
{
    if (!list || !result) return ERR_INVALID_PARAMS;
    std::free(list->snapshot);
    list->snapshot = nullptr;
    int count = 0;
    for (property* p = list->properties; p; p = p->next) count++;
    // Set before the early returns, so an empty list and a failed allocation both leave a result
    // without entries.
    result->count = 0;
    result->entries = nullptr;
    if (count == 0) return 0;
    property_entry* entries = static_cast<property_entry*>(std::calloc(count, sizeof(property_entry)));
    if (!entries) return ERR_NO_MEMORY;
    int i = 0;
    for (property* p = list->properties; p; p = p->next, i++) {
        entries[i].name = p->name;
        entries[i].type = p->type;
        if (p->type == PROPERTY_TEXT) entries[i].value.text = p->value.text;
        else entries[i].value.number = p->value.number;
    }
    list->snapshot = entries;
    result->count = count;
    result->entries = entries;
    return 0;
}

// Must add up to exactly what snapshot_write_image writes. An entry takes a type byte, a 2-byte
// length and the name with its terminator; an integer adds 4 bytes, a text its 2-byte length,
// characters and terminator. A single integer named "vol" gives 4 + 3 + 8 = 15.
size_t snapshot_image_size(const property_snapshot_result* snapshot)
{
    size_t size = 4;
    for (int i = 0; i < snapshot->count; i++) {
        const property_entry& e = snapshot->entries[i];
        if (e.type == PROPERTY_INT) size += std::strlen(e.name) + 8;
        else if (e.type == PROPERTY_TEXT) size += std::strlen(e.name) + std::strlen(e.value.text) + 7;
        else size += std::strlen(e.name) + 4;
    }
    return size;
}

size_t snapshot_write_image(const property_snapshot_result* snapshot, unsigned char* buffer)
{
    unsigned char* p = buffer;
    put_u32_be(p, static_cast<uint32_t>(snapshot->count));
    p += 4;
    for (int i = 0; i < snapshot->count; i++) {
        const property_entry& e = snapshot->entries[i];
        *p++ = static_cast<unsigned char>(e.type);
        size_t n = std::strlen(e.name);
        put_u16_be(p, static_cast<uint16_t>(n));
        p += 2;
        // The terminator is written too, although the stored length leaves it out; the readers
        // therefore step by n + 1.
        std::memcpy(p, e.name, n + 1);
        p += n + 1;
        if (e.type == PROPERTY_TEXT) {
            size_t t = std::strlen(e.value.text);
            put_u16_be(p, static_cast<uint16_t>(t));
            p += 2;
            std::memcpy(p, e.value.text, t + 1);
            p += t + 1;
        } else if (e.type == PROPERTY_INT) {
            put_u32_be(p, static_cast<uint32_t>(e.value.number));
            p += 4;
        }
    }
    return static_cast<size_t>(p - buffer);
}

// Takes the same steps through the image as snapshot_read_image, so a change to the format must be
// made in both.
size_t snapshot_read_buffer_size(const unsigned char* image)
{
    uint32_t count = get_u32_be(image);
    const unsigned char* p = image + 4;
    size_t room = static_cast<size_t>(count) * sizeof(property_entry);
    for (uint32_t i = 0; i < count; i++) {
        unsigned char type = *p++;
        size_t n = get_u16_be(p);
        p += 2 + n + 1;
        room += n + 1;
        if (type == PROPERTY_TEXT) {
            size_t t = get_u16_be(p);
            p += 2 + t + 1;
            room += t + 1;
        } else if (type == PROPERTY_INT) {
            p += 4;
        }
    }
    return room;
}

size_t snapshot_read_image(property_snapshot_result* snapshot, const unsigned char* image, void* buffer)
{
    uint32_t count = get_u32_be(image);
    const unsigned char* p = image + 4;
    property_entry* entries = static_cast<property_entry*>(buffer);
    // Texts begin right behind the last entry, so only the start of the buffer has to be aligned
    // for property_entry.
    char* texts = reinterpret_cast<char*>(entries + count);
    for (uint32_t i = 0; i < count; i++) {
        property_entry& e = entries[i];
        e.type = *p++;
        size_t n = get_u16_be(p);
        p += 2;
        std::memcpy(texts, p, n + 1);
        e.name = texts;
        texts += n + 1;
        p += n + 1;
        if (e.type == PROPERTY_TEXT) {
            size_t t = get_u16_be(p);
            p += 2;
            std::memcpy(texts, p, t + 1);
            e.value.text = texts;
            texts += t + 1;
            p += t + 1;
        } else if (e.type == PROPERTY_INT) {
            e.value.number = static_cast<int32_t>(get_u32_be(p));
            p += 4;
        } else {
            e.value.text = nullptr;
        }
    }
    snapshot->count = static_cast<int>(count);
    snapshot->entries = count ? entries : nullptr;
    // The number of image bytes used, which lets a caller go on with data stored behind the image.
    return static_cast<size_t>(p - image);
}
