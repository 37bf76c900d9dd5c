// The records of the logs that a folder walk finds, for the fleet summary.
#ifndef TVKDMA_UNATTENDED_SUMMARY_SUMMARY_COLLECTOR_H_
#define TVKDMA_UNATTENDED_SUMMARY_SUMMARY_COLLECTOR_H_

#include <cstddef>
#include <string_view>

#include "unattended/summary/fleet_summary.h"
#include "unattended/summary/folder_visitor.h"

namespace tvkdma {

// The records in memory of their own, grown as logs come: records are copied as their bytes.
// A file that is no log and does not begin as one, and a folder the walk does not enter, are
// only counted.
class SummaryCollector final : public FolderVisitor {
 public:
  // `isLeadByte` tells the double-byte letters of the code page that the logs are in.
  explicit SummaryCollector(LeadBytePredicate isLeadByte = nullptr) : isLeadByte_(isLeadByte) {}
  ~SummaryCollector();
  SummaryCollector(const SummaryCollector&) = delete;
  SummaryCollector& operator=(const SummaryCollector&) = delete;

  void VisitFile(std::string_view name, FileAccess access, std::string_view text) override;
  void SkipFolder(std::string_view name) override;

  LogRecord* records() { return records_; }
  std::size_t count() const { return count_; }
  std::size_t skipped() const { return skipped_; }
  bool outOfMemory() const { return outOfMemory_; }

 private:
  bool Grow();
  void Add(const LogRecord& record, std::string_view name);

  LeadBytePredicate isLeadByte_;
  LogRecord* records_ = nullptr;
  std::size_t count_ = 0;
  std::size_t capacity_ = 0;
  std::size_t skipped_ = 0;
  bool outOfMemory_ = false;
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_SUMMARY_SUMMARY_COLLECTOR_H_
