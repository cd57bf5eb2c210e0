// Binding the vendor libraries at process attach and letting them go at detach.
#pragma once

namespace qx::shim {

void BindVendorLibraries();
void ReleaseVendorLibraries();

} // namespace qx::shim
