#include "engine/data/DataStatus.h"

namespace tnd {

const char* dataErrorName(DataError error) {
    switch (error) {
    case DataError::None: return "ok";
    case DataError::NotFound: return "not found";
    case DataError::EndOfData: return "end of data";
    case DataError::Io: return "input/output error";
    case DataError::NoSpace: return "disk full";
    case DataError::BadData: return "bad data";
    case DataError::Busy: return "busy";
    case DataError::CloseFailed: return "close failed";
    case DataError::NotAFile: return "not a plain file";
    }
    return "?";
}

}  // namespace tnd
