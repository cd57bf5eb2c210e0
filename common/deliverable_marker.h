// Bytes that the shim's and the forwarder's builds put into their files (as a resource),
// so that the installer tells its own libraries from the vendor's by content: on a phone
// a file's name says nothing, since ours take the vendor's names. Plain text, so that the
// resource compiler and C++ read the same definition.
#pragma once

#define QX_SHIM_MARKER_A "Quessor deliverable eglshim 5b1f0c7e9a2d4e86"
#define QX_FORWARDER_MARKER_A "Quessor deliverable clforward 5b1f0c7e9a2d4e86"
