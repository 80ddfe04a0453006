#pragma once
// Cloud copies of records in PostgreSQL: a copy and its last versions, found by the SHA-256
// of its recovery code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "server/database.h"

namespace pi::server {

using CodeHash = std::array<std::uint8_t, 32>;

/// The copy's id; nullopt when no copy has that code (or on a failure, with `error` set).
std::optional<std::int64_t> FindSave(SqlConnection& db, const CodeHash& code, std::string& error);

}  // namespace pi::server
