/*
 * Runs each web request as a coroutine: Send and Post start one and return at once, and the
 * callback runs when the transfer ends. Request reports both outcomes, with a flag and either the
 * body or the error text, whereas PostJson calls back only on success. Timeout and body cap are
 * set before the transfer starts.
 */
#include "game/ads_analytics/ads_server/HttpClient.h"

#include <memory>

#include "engine/Core/Log.h"
#include "engine/Net/WebRequest.h"
#include "engine/Platform/Settings.h"

namespace kelvo {

using engine::Log;
using engine::net::WebRequest;

int HttpClient::TimeoutSeconds() { return engine::Settings::GetInt(TIMEOUT_SETTING, TIMEOUT_DEFAULT); }

// Control characters become "?", so foreign text cannot break a log line; the byte count added to
// a cut text is that of the whole original.
std::string HttpClient::ForLog(const std::string& text) {
  std::string out = text.substr(0, LOGGED_TEXT_MAX);
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  if (text.size() > LOGGED_TEXT_MAX) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

void HttpClient::Send(const std::string& url, const std::string& data, HttpMethod method,
                      ReplyCallback onRespond, std::size_t maxBodyBytes) {
  StartCoroutine(Request(url, data, method, std::move(onRespond), maxBodyBytes));
}

void HttpClient::Send(const std::string& url, const std::string& data, HttpMethod method,
                      TextCallback onRespond, std::size_t maxBodyBytes) {
  // The flag is dropped here, so a TextCallback also receives the error text of a failed request
  // and cannot tell it from a reply.
  Send(url, data, method, ReplyCallback([onRespond](bool, const std::string& text) { onRespond(text); }),
       maxBodyBytes);
}

void HttpClient::Post(const std::string& uri, const std::string& json, TextCallback onRespond,
                      std::size_t maxBodyBytes) {
  StartCoroutine(PostJson(uri, json, std::move(onRespond), maxBodyBytes));
}

// Parameters are taken by value because the coroutine outlives the call; references could dangle
// after co_await.
engine::Routine HttpClient::Request(std::string url, std::string data, HttpMethod method,
                                    ReplyCallback onRespond, std::size_t maxBodyBytes) {
  // data is sent only with Post, as the form field "data"; with other methods it is ignored.
  std::shared_ptr<WebRequest> request = method == HttpMethod::Post
                                            ? WebRequest::Post(url, WebRequest::Fields{{"data", data}})
                                            : WebRequest::Get(url);
  request->SetTimeout(TimeoutSeconds());
  request->SetMaxBodyBytes(maxBodyBytes);
  request->SendWebRequest();
  co_await request;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Log::Error("HttpClient Error: " + ForLog(request->GetError()) + " by " + url);
    onRespond(false, request->GetError());
  } else {
    onRespond(true, request->GetText());
  }
}

engine::Routine HttpClient::PostJson(std::string uri, std::string json, TextCallback onRespond,
                                     std::size_t maxBodyBytes) {
  // Held by the routine frame: stopping the routine drops it, which cancels the transfer.
  std::shared_ptr<WebRequest> request = WebRequest::Put(uri, json);
  request->SetTimeout(TimeoutSeconds());
  request->SetMaxBodyBytes(maxBodyBytes);
  request->SendWebRequest();
  co_await request;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Log::Error("HttpClient PostJson Error: " + ForLog(request->GetError()));
    co_return;
  }
  onRespond(request->GetText());
}

}  // namespace kelvo
