#include "PageMode.h"

namespace tnd {

std::optional<PageMode> pageModeNamed(const std::string& name) {
    if (name == "ok") return PageMode::Ok;
    if (name == "404") return PageMode::NotFound;
    if (name == "empty") return PageMode::EmptyTitle;
    if (name == "hang") return PageMode::Hang;
    return std::nullopt;
}

const char* pageModeName(PageMode mode) {
    switch (mode) {
        case PageMode::Ok: return "ok";
        case PageMode::NotFound: return "404";
        case PageMode::EmptyTitle: return "empty";
        case PageMode::Hang: return "hang";
    }
    return "ok";
}

}  // namespace tnd
