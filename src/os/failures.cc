/*
 * Turns errno values into DOS numbers, DOS numbers into words, and the exceptions that end a run
 * into one RunEnd. The number depends on the operation as well as the error: EISDIR gives 5 for an
 * open or a read but 101 for a write. Unlisted values take the operation's default, and so does 0,
 * so these mappings are meant only for calls that have failed.
 */
#include "os/failures.h"

#include <cerrno>
#include <new>

#include "os/file_system.h"

namespace os {

int DosErrorForOpen(int error_number) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    // These constants share the switch with errno values, so their numbers must differ from the
    // other cases or it will not compile.
    case kOwnerNotKept:
    case kSeveralLinks:
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case kNotRegularFile:
      return kAccessDenied;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT  // a quota: not on every system
    case EDQUOT:
#endif
      return kWriteError;
    default:
      return kAccessDenied;
  }
}

int DosErrorForRead(int error_number) {
  switch (error_number) {
    case EISDIR:
      return kAccessDenied;
    case EBADF:
      return kFileNotOpen;
    default:
      return kReadError;
  }
}

int DosErrorForWrite(int error_number) {
  switch (error_number) {
    case kOwnerNotKept:
    case kSeveralLinks:
      return kAccessDenied;
    case EBADF:
      return kFileNotOpen;
    default:
      return kWriteError;
  }
}

std::string DosErrorText(int dos_error) {
  switch (dos_error) {
    case kFileNotFound:
      return "file not found";
    case kPathNotFound:
      return "path not found";
    case kTooManyOpenFiles:
      return "too many open files";
    case kAccessDenied:
      return "access denied";
    case kReadError:
      return "disk read error";
    case kWriteError:
      return "disk write error";
    case kFileNotOpen:
      return "file not open";
    default:
      return "input/output error";
  }
}

// Exception types not caught here pass on to the caller. A handler for std::runtime_error placed
// above the others would swallow both IoFailure and ArithmeticOverflow, which derive from it.
RunEnd RunToEnd(const std::function<int()>& run) {
  RunEnd end;
  try {
    end.status = run();
  } catch (const ProgramExit& stop) {
    end.kind = RunEnd::Kind::kStop;
    end.status = stop.status;
  } catch (const IoFailure& failure) {
    end.kind = RunEnd::Kind::kFileFailure;
    end.status = failure.code;
    // Copied because the thrown object does not outlive its handler.
    end.file_failure = failure;
  } catch (const ArithmeticOverflow& overflow) {
    end.kind = RunEnd::Kind::kArithmeticOverflow;
    end.status = kArithmeticOverflowStatus;
    end.overflow = overflow.what();
  } catch (const std::bad_alloc&) {
    end.kind = RunEnd::Kind::kOutOfMemory;
    end.status = kOutOfMemoryStatus;
  } catch (const UserBreak&) {
    end.kind = RunEnd::Kind::kUserBreak;
    end.status = kUserBreakStatus;
  }
  return end;
}

}  // namespace os
