#pragma once
// Base of the model objects the data core registers and hands out by type.
namespace KT::Data {

class IModelNetwork {
 public:
  virtual ~IModelNetwork() = default;
};

// Where a model's data comes from; only FromNetwork models are registered.
enum class DataSource : int { FromNetwork = 0, FromLocal = 1, FromBoth = 2 };

}  // namespace KT::Data
