// Checking a server's certificate against the roots that Windows trusts. Private to this folder.
#pragma once

#include <curl/curl.h>

// Windows starts with few of its roots and fetches each of the others when it first meets it. So a certificate that
// the handle refuses is shown to Windows, and the next attempt finds the root if it is one that Windows trusts.
void TrustWindowsRoots(CURL* easy);
