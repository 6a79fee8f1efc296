#include "game/ads_analytics/ads_server/HttpClient.h"

#include <memory>

#include "engine/Core/Log.h"
#include "engine/Net/WebRequest.h"
#include "engine/Platform/Settings.h"

namespace kelvo {

using engine::Log;
using engine::net::WebRequest;

int HttpClient::TimeoutSeconds() { return engine::Settings::GetInt(TIMEOUT_SETTING, TIMEOUT_DEFAULT); }

void HttpClient::Send(const std::string& url, const std::string& data, HttpMethod method,
                      ReplyCallback onRespond) {
  StartCoroutine(Request(url, data, method, std::move(onRespond)));
}

void HttpClient::Send(const std::string& url, const std::string& data, HttpMethod method,
                      TextCallback onRespond) {
  Send(url, data, method, ReplyCallback([onRespond](bool, const std::string& text) { onRespond(text); }));
}

void HttpClient::Post(const std::string& uri, const std::string& json, TextCallback onRespond) {
  StartCoroutine(PostJson(uri, json, std::move(onRespond)));
}

engine::Routine HttpClient::Request(std::string url, std::string data, HttpMethod method,
                                    ReplyCallback onRespond) {
  std::shared_ptr<WebRequest> request = method == HttpMethod::Post
                                            ? WebRequest::Post(url, WebRequest::Fields{{"data", data}})
                                            : WebRequest::Get(url);
  request->SetTimeout(TimeoutSeconds());
  request->SendWebRequest();
  co_await request;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Log::Error("HttpClient Error: " + request->GetError() + " by " + url);
    onRespond(false, request->GetError());
  } else {
    onRespond(true, request->GetText());
  }
}

engine::Routine HttpClient::PostJson(std::string uri, std::string json, TextCallback onRespond) {
  // Held by the routine frame: stopping the routine drops it, which cancels the transfer.
  std::shared_ptr<WebRequest> request = WebRequest::Put(uri, json);
  request->SetTimeout(TimeoutSeconds());
  request->SendWebRequest();
  co_await request;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Log::Error("HttpClient PostJson Error: " + request->GetError());
    co_return;
  }
  onRespond(request->GetText());
}

}  // namespace kelvo
