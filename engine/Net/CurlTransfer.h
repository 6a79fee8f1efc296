#pragma once
// Fills a libcurl easy handle from a job and reads its results back; shared by the web
// worker and the blocking client. Internal to engine/Net.
#include "engine/Net/WebJob.h"

namespace engine::net {

class CurlTransfer {
 public:
  // Returns a configured CURL* (as void*) whose private data points at `job`; the header
  // list is kept in `*headerList` (a curl_slist*) for the caller to free.
  static void* Make(WebJob& job, void** headerList, char* errorBuffer);
  // Reads the outcome of a finished transfer (curl code as int) into the job.
  static void Finish(WebJob& job, void* easy, int curlCode, const char* errorBuffer);
};

}  // namespace engine::net
