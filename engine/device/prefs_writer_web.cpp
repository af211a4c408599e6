// PrefsWriter in a page: a wasm module without threads writes on the game thread, which costs
// little since the file system lives in memory. After each write the page copies the folder into
// the browser's storage (Module.sfPersistSaves in web/shell.js), which is what keeps the save
// across reloads; the same crash-safe replace runs inside the module's file system first.
#include "engine/device/prefs_writer.h"

#include <algorithm>

#include <emscripten.h>

#include "engine/base/log.h"
#include "engine/device/safe_file.h"

namespace {
EM_JS(void, PersistSaves, (), { if (Module.sfPersistSaves) Module.sfPersistSaves(); });
}  // namespace

PrefsWriter::PrefsWriter(std::string path, FileOps& ops) : m_path(std::move(path)), m_ops(ops) {}

PrefsWriter::~PrefsWriter() = default;   // every write was finished when it was handed over

void PrefsWriter::Submit(std::string text, uint64_t version) {
    std::string error = SafeFile::Replace(m_path, text, m_ops);
    if (!error.empty()) {
        error = "could not save \"" + m_path + "\": " + error;
        Log::Error("preferences: ", error, "; the next save tries again");
    } else {
        m_writtenVersion = std::max(m_writtenVersion, version);
        PersistSaves();
    }
    m_error = std::move(error);
}

bool PrefsWriter::Covers(uint64_t version) const { return m_writtenVersion >= version; }

std::string PrefsWriter::Wait() { return m_error; }

std::string PrefsWriter::Error() const { return m_error; }
