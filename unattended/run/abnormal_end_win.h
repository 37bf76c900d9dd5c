// How the run for installers ends when something goes badly wrong: never at a dialog that
// waits for nobody, and always with a verdict and a code that say whether an update began.
#ifndef TVKDMA_UNATTENDED_RUN_ABNORMAL_END_WIN_H_
#define TVKDMA_UNATTENDED_RUN_ABNORMAL_END_WIN_H_

#include "unattended/log/run_output_win.h"

namespace tvkdma {

// No critical-error, fault or missing-file dialog for this process or the tool it starts.
void SetQuietErrorMode();

// While it lives, an exception that nothing handles, on any thread, appends the verdict 7 (no
// update began) or 9 (one did: it may have been applied) to `out` and ends the process with
// that code. One at a time.
class AbnormalEndFilter {
 public:
  explicit AbnormalEndFilter(RunOutput& out);
  ~AbnormalEndFilter();
  AbnormalEndFilter(const AbnormalEndFilter&) = delete;
  AbnormalEndFilter& operator=(const AbnormalEndFilter&) = delete;

  // From here on an abnormal end is one after an update began.
  static void NoteUpdateBeginning();
};

}  // namespace tvkdma

#endif  // TVKDMA_UNATTENDED_RUN_ABNORMAL_END_WIN_H_
