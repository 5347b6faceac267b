#include "scripting/core/registry_object.h"

TKavRegistryObject::TKavRegistryObject(std::unique_ptr<KavrelRegistry> registry)
    : registry_(std::move(registry)) {}
