// Writing package archives with libzip into memory.
#include "engine/assets/AssetBundleWriter.h"

#include <zip.h>

#include <cstring>

namespace engine {

// Hashes the added entries, and separately packs them into a zip archive in memory. Both walk the
// entries in the order they were added, so the same entries in another order give another hash and
// another archive. The package's own name goes into the archive but not into the hash.
Hash128 AssetBundleWriter::ContentHash() const {
    Hash128Builder h;
    for (auto& [name, bytes] : entries_) {
        h.Append(name);
        // The separator and the size mark off the name: "a" holding "bc" feeds a, a zero byte, 2
        // and bc, which differs from "ab" holding "c".
        h.Append(std::string_view("\0", 1));
        std::string size = std::to_string(bytes.size());
        h.Append(size);
        h.Append(bytes);
    }
    return h.Finish();
}

std::string AssetBundleWriter::Write(std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::string();
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!out) return fail(zip_error_strerror(&zerr));
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &zerr);
    if (!za) {
        zip_source_free(out);
        return fail(zip_error_strerror(&zerr));
    }
    zip_source_keep(out);  // the archive closes its reference; we read the written bytes afterwards
    for (auto& [name, bytes] : entries_) {
        // The final 0 means libzip neither copies nor frees the bytes. It reads them in zip_close,
        // so the entries must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        zip_int64_t idx = s ? zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // Adding takes over the source only when it succeeds, so a source that was not added
            // is freed here.
            if (s) zip_source_free(s);
            // The message belongs to the archive and must be copied before the archive is
            // discarded.
            std::string why = zip_strerror(za);
            zip_discard(za);
            zip_source_free(out);
            return fail("cannot add " + name + ": " + why);
        }
        zip_file_set_mtime(za, zip_uint64_t(idx), 946684800, 0);  // a fixed time keeps builds byte-identical
        // PNG and audio bytes are already compressed; storing them saves time at build and load.
        bool packed = name.ends_with(".png") || name.ends_with(".wav") || name.ends_with(".ogg");
        zip_set_file_compression(za, zip_uint64_t(idx), packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    zip_set_archive_comment(za, name_.c_str(), zip_uint16_t(name_.size()));
    // The compressing and writing happen here. A failed close leaves the archive open, so it still
    // has to be discarded.
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        zip_source_free(out);
        return fail(why);
    }
    std::string result;
    zip_stat_t st;
    if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
        result.resize(st.size);
        zip_int64_t got = zip_source_read(out, result.data(), st.size);
        zip_source_close(out);
        // A short read counts as a failure, so a truncated archive is never returned.
        if (got < 0 || zip_uint64_t(got) != st.size) result.clear();
    }
    zip_source_free(out);
    if (result.empty()) return fail("cannot read the written archive");
    return result;
}

}  // namespace engine
