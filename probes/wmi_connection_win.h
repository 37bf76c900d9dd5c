// The COM/WMI connection that both WMI probes open and close: COM on this thread, its security,
// the locator and the services object of ROOT\CIMV2 with its proxy blanket.
#ifndef TVKDMA_PROBES_WMI_CONNECTION_WIN_H_
#define TVKDMA_PROBES_WMI_CONNECTION_WIN_H_

#include <wbemcli.h>

#include "checker/text_io.h"
#include "owners/com_apartment_win.h"
#include "owners/com_ptr_win.h"

namespace tvkdma {

// The two start-up calls, replaceable so that tests can make them fail: nothing on Wine does.
struct ComStartup {
  decltype(&CoInitializeEx) initialize;
  decltype(&CoInitializeSecurity) initializeSecurity;
};

// The platform's own CoInitializeEx and CoInitializeSecurity.
ComStartup PlatformComStartup();

// Writes "<phrase>Error code = 0x<status in lower-case hex>\n" and flushes it.
void WriteFailureLine(TextOutput& out, const char* phrase, HRESULT status);

// Members are declared in the order of acquisition, so the close releases the services object,
// then the locator, and uninitialises COM last - and only what the opening got as far as.
class WmiConnection {
 public:
  explicit WmiConnection(const ComStartup& startup) : startup_(startup) {}
  WmiConnection(const WmiConnection&) = delete;
  WmiConnection& operator=(const WmiConnection&) = delete;

  // The opening steps in order; the first that fails writes its failure line and gives false.
  bool Open(TextOutput& out);

  IWbemServices* services() const { return services_.get(); }

 private:
  ComStartup startup_;
  ComApartment apartment_;
  ComPtr<IWbemLocator> locator_;
  ComPtr<IWbemServices> services_;
};

}  // namespace tvkdma

#endif  // TVKDMA_PROBES_WMI_CONNECTION_WIN_H_
