#pragma once

#include <memory>
#include <zip.h>

// Owners of libzip's handles, so that every way out of a function frees them exactly once. An archive
// still owned when its owner goes is discarded (nothing written); zip_close takes it over on success,
// zip_file_add takes a source over: release() the owner then.
struct LibererZip
{
    void operator()(zip_t* za) const { zip_discard(za); }
    void operator()(zip_file_t* fz) const { zip_fclose(fz); }
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

using ArchiveOuverte = std::unique_ptr<zip_t, LibererZip>;
using EntreeOuverte = std::unique_ptr<zip_file_t, LibererZip>;
using SourceZip = std::unique_ptr<zip_source_t, LibererZip>;

// A zip_error_t finalised on leaving its scope.
class ErreurZipLocale
{
public:
    ErreurZipLocale() { zip_error_init(&m_erreur); }
    explicit ErreurZipLocale(int code) { zip_error_init_with_code(&m_erreur, code); }
    ~ErreurZipLocale() { zip_error_fini(&m_erreur); }
    ErreurZipLocale(const ErreurZipLocale&) = delete;
    ErreurZipLocale& operator=(const ErreurZipLocale&) = delete;

    zip_error_t* get() { return &m_erreur; }

private:
    zip_error_t m_erreur;
};
