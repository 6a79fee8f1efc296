#pragma once
// The state of one kind of ad (banner, interstitial, rewarded video) inside an ad provider.
namespace kelvo {

enum class AdState { Nil = 0, Request = 1, Loaded = 2, Shown = 3, Hide = 4, Failure = 5, Close = 6 };

}  // namespace kelvo
