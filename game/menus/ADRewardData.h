#pragma once
// LEAST FORM, until the ad-for-weapon panels land: the model the battle data source hands out
// on first request. Its fields and rules come with those panels, which replace this file.
class ADRewardData {};
