#pragma once
// The unqualified name of a C++ type ("KT::Util::MonoAsyncTask" -> "MonoAsyncTask"), used to
// name the objects that host component singletons.
#include <string>
#include <typeinfo>

std::string TypeShortName(const std::type_info& type);
