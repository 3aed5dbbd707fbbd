// Owners of libcurl's handles, and the options that every request shares. Private to this folder.
#pragma once

#include <curl/curl.h>

#include <string>

#include "base/scoped_handle.h"
#include "services/download/download_types.h"

using ScopedCurlEasy = base::Scoped<CURL*, &curl_easy_cleanup>;
using ScopedCurlMulti = base::Scoped<CURLM*, &curl_multi_cleanup>;
using ScopedCurlList = base::Scoped<curl_slist*, &curl_slist_free_all>;

inline constexpr long kHttpOk = 200;
inline constexpr long kHttpPartialContent = 206;
inline constexpr long kHttpNotFound = 404;

// Initialises libcurl once. It is cleaned up at exit, after any static object whose constructor called this.
void InitializeCurl();

// Points the handle at `url`, which it encodes. Certificates are checked against the Windows trust store.
void SetRequestTarget(CURL* easy, const std::string& url, const Timeouts& timeouts);

// Lets the handle follow redirections, though never from HTTPS to HTTP when `url` itself is secure.
void FollowRedirections(CURL* easy, const std::string& url);

// 0 before an answer has come.
long GetHttpStatus(CURL* easy);
