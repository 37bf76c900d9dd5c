/*
 * Turns what a folder walk hands over into records in one heap array, which may move as it grows,
 * so a pointer from records() may not outlast the next VisitFile.
 */
#include "unattended/summary/summary_collector.h"

#include <cstdlib>
#include <optional>
#include <type_traits>

namespace tvkdma {

static_assert(std::is_trivially_copyable_v<LogRecord>, "records are moved as their bytes");

SummaryCollector::~SummaryCollector() { std::free(records_); }

void SummaryCollector::VisitFile(std::string_view name, FileAccess access, std::string_view text) {
  if (access != FileAccess::Read) {
    Add(UnreadableRecord(access), name);
    return;
  }
  const std::optional<LogRecord> record = ReadLogRecord(text, isLeadByte_);
  if (record) {
    Add(*record, name);
  } else {
    ++skipped_;
  }
}

void SummaryCollector::SkipFolder(std::string_view) { ++skipped_; }

void SummaryCollector::Add(const LogRecord& record, std::string_view name) {
  // A record dropped here enters neither count; those already held stay, and the flag is never
  // cleared.
  if (count_ == capacity_ && !Grow()) {
    outOfMemory_ = true;
    return;
  }
  records_[count_] = record;
  SetFileName(records_[count_], name);
  ++count_;
}

bool SummaryCollector::Grow() {
  const std::size_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
  // A failed realloc leaves the old block allocated, so records_ changes only after the check.
  void* grown = std::realloc(records_, capacity * sizeof(LogRecord));
  if (grown == nullptr) return false;
  records_ = static_cast<LogRecord*>(grown);
  capacity_ = capacity;
  return true;
}

}  // namespace tvkdma
