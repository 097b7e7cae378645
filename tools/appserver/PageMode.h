#pragma once

#include <optional>
#include <string>

namespace tnd {

// How the app server answers one route: its page, a page whose title says
// "404" (with status 404), a page without a title, or no answer (for a
// minute at most, or until the server stops).
enum class PageMode { Ok, NotFound, EmptyTitle, Hang };

// "ok", "404", "empty", "hang"; nothing for any other word.
std::optional<PageMode> pageModeNamed(const std::string& name);
const char* pageModeName(PageMode mode);

}  // namespace tnd
