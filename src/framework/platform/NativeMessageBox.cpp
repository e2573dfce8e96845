/*
 * Logs the text before handing it to the host, whose call takes the title first.
 */
#include "framework/platform/NativeMessageBox.h"

#include "framework/core/Log.h"
#include "host/MessageBox.h"

namespace nf {

void nativeMessageBox(const std::string& message, const std::string& title) {
    logError("[message box] " + title + ": " + message);
    host::showMessageBox(title, message);
}

}  // namespace nf
