#include "server/save_store.h"

#include <string_view>

namespace pi::server {
namespace {

SqlParam HashParam(const CodeHash& code) {
    return SqlParam::Bytes(std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
}

}  // namespace

std::optional<std::int64_t> FindSave(SqlConnection& db, const CodeHash& code, std::string& error) {
    SqlResult r = db.Exec("SELECT id FROM saves WHERE code_hash = $1", {HashParam(code)});
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    if (r.rows() == 0) return std::nullopt;
    return r.integer(0, 0);
}

}  // namespace pi::server
