// libzip opened at the first archive rather than with the program: it brings a
// cryptography library whose loading and set-up would cost every start-up a
// millisecond or more. Each function the ZIP component calls is defined here under its
// own name and forwards to libzip's, looked up once.
#include "platform/text/Failure.h"

#include <QString>

#include <dlfcn.h>
#include <zip.h>

namespace {

// Returns the handle of the dynamically opened libzip, opening it on the first call. A failed open
// throws text::Failure with dlerror's text, and since the static is then still uninitialized, the
// next call tries again.
void* library()
{
    // A function-local static is initialized by one thread while others wait, so concurrent first
    // calls open the library once. The handle is not closed here, which keeps the looked-up
    // function pointers valid for the rest of the run.
    static void* const handle = [] {
        // RTLD_NOW makes unresolved symbols fail here, where the error can be reported, instead of
        // in the middle of a later call. RTLD_LOCAL keeps the library's symbols out of the global
        // lookup scope, where they would meet the definitions of the same names below.
        void* opened = dlopen(LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!opened)
            throw text::Failure(QStringLiteral("The archive library %1 cannot be loaded. %2")
                                    .arg(QLatin1String(LIBZIP_SONAME), QString::fromLocal8Bit(dlerror())));
        return opened;
    }();
    return handle;
}

// Finds a symbol and casts it to the type the caller asks for. The cast itself is unchecked; the
// LIBZIP macro makes it match by taking the type from the declaration in zip.h with decltype.
template <typename Function>
Function resolve(const char* name)
{
    // The lookup goes through the library's own handle. A lookup in the global scope could find
    // the forwarder of the same name in this program, which would then call itself without end.
    void* symbol = dlsym(library(), name);
    if (!symbol)
        throw text::Failure(QStringLiteral("The archive library %1 has no %2.")
                                .arg(QLatin1String(LIBZIP_SONAME), QLatin1String(name)));
    return reinterpret_cast<Function>(symbol);
}

} // namespace

// The function of this name in libzip, looked up at the first call.
#define LIBZIP(name)                                                                                         \
    static const auto real = resolve<decltype(&::name)>(#name);                                               \
    return real

extern "C" {

// The macro expands to two statements, a static pointer and the start of a return, and the
// argument list after it completes the call. It therefore has to stand alone in a function body,
// and each forwarder gets a pointer of its own.
int zip_close(zip_t* archive) { LIBZIP(zip_close)(archive); }
// Returning the result of a void call is allowed in a void function, so the same macro serves
// these too.
void zip_discard(zip_t* archive) { LIBZIP(zip_discard)(archive); }
int zip_error_code_zip(const zip_error_t* error) { LIBZIP(zip_error_code_zip)(error); }
void zip_error_fini(zip_error_t* error) { LIBZIP(zip_error_fini)(error); }
void zip_error_init(zip_error_t* error) { LIBZIP(zip_error_init)(error); }
void zip_error_init_with_code(zip_error_t* error, int code) { LIBZIP(zip_error_init_with_code)(error, code); }
void zip_error_set(zip_error_t* error, int code, int systemError) { LIBZIP(zip_error_set)(error, code, systemError); }
const char* zip_error_strerror(zip_error_t* error) { LIBZIP(zip_error_strerror)(error); }
zip_int64_t zip_error_to_data(const zip_error_t* error, void* data, zip_uint64_t length)
{
    LIBZIP(zip_error_to_data)(error, data, length);
}
int zip_fclose(zip_file_t* file) { LIBZIP(zip_fclose)(file); }
zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source, zip_flags_t flags)
{
    LIBZIP(zip_file_add)(archive, name, source, flags);
}
zip_error_t* zip_file_get_error(zip_file_t* file) { LIBZIP(zip_file_get_error)(file); }
int zip_file_get_external_attributes(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t* system,
                                     zip_uint32_t* attributes)
{
    LIBZIP(zip_file_get_external_attributes)(archive, index, flags, system, attributes);
}
int zip_file_set_external_attributes(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint8_t system,
                                     zip_uint32_t attributes)
{
    LIBZIP(zip_file_set_external_attributes)(archive, index, flags, system, attributes);
}
int zip_file_set_mtime(zip_t* archive, zip_uint64_t index, time_t time, zip_flags_t flags)
{
    LIBZIP(zip_file_set_mtime)(archive, index, time, flags);
}
zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags)
{
    LIBZIP(zip_fopen_index)(archive, index, flags);
}
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t length) { LIBZIP(zip_fread)(file, buffer, length); }
zip_error_t* zip_get_error(zip_t* archive) { LIBZIP(zip_get_error)(archive); }
const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags)
{
    LIBZIP(zip_get_name)(archive, index, flags);
}
zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) { LIBZIP(zip_get_num_entries)(archive, flags); }
zip_t* zip_open(const char* path, int flags, int* error) { LIBZIP(zip_open)(path, flags, error); }
zip_t* zip_open_from_source(zip_source_t* source, int flags, zip_error_t* error)
{
    LIBZIP(zip_open_from_source)(source, flags, error);
}
int zip_set_file_compression(zip_t* archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level)
{
    LIBZIP(zip_set_file_compression)(archive, index, method, level);
}
zip_source_t* zip_source_buffer_create(const void* data, zip_uint64_t length, int freeData, zip_error_t* error)
{
    LIBZIP(zip_source_buffer_create)(data, length, freeData, error);
}
void zip_source_free(zip_source_t* source) { LIBZIP(zip_source_free)(source); }
// This variant records a failure in the archive, while zip_source_function_create takes a separate
// zip_error_t and so works before an archive exists.
zip_source_t* zip_source_function(zip_t* archive, zip_source_callback callback, void* state)
{
    LIBZIP(zip_source_function)(archive, callback, state);
}
zip_source_t* zip_source_function_create(zip_source_callback callback, void* state, zip_error_t* error)
{
    LIBZIP(zip_source_function_create)(callback, state, error);
}
zip_source_t* zip_source_zip(zip_t* archive, zip_t* source, zip_uint64_t index, zip_flags_t flags, zip_uint64_t start,
                             zip_int64_t length)
{
    LIBZIP(zip_source_zip)(archive, source, index, flags, start, length);
}
int zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* stat)
{
    LIBZIP(zip_stat_index)(archive, index, flags, stat);
}
void zip_stat_init(zip_stat_t* stat) { LIBZIP(zip_stat_init)(stat); }

} // extern "C"
