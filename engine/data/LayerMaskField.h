/*
 * Exposes a layer mask to data files as a list of names: declaring the field appends an entry to
 * the builder, and loading later runs that entry, which looks up each name in the decode context
 * and merges the layers' bits.
 */
#pragma once
#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine::data {

namespace detail {

// Reads a layer mask written as a list of layer names of the build list,
// e.g. "_wallLayer": ["Wall"].
inline void DecodeLayerMask(const engine::data::Json& j, engine::LayerMask& out, const std::string& path,
                   engine::data::DecodeContext& ctx) {
    if (!j.is_array()) ctx.Expected(path, "an array of layer names", j);
    engine::LayerMask mask = engine::NoLayers;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = engine::data::JoinPath(path, i);
        if (!j[i].is_string()) ctx.Expected(at, "a layer name", j[i]);
        const std::string name = j[i].get<std::string>();
        // With no layer table this is only a placeholder iterator; the null test below
        // short-circuits before comparing it, so any name is then reported as unknown.
        const auto found = ctx.layers ? ctx.layers->find(name) : decltype(ctx.layers->end()){};
        if (!ctx.layers || found == ctx.layers->end()) ctx.Fail(at, "unknown layer " + Quoted(name));
        mask |= engine::PhysicsLayers::Bit(found->second);
    }
    // Written only after the whole list is read; an empty list replaces the field's earlier value
    // with NoLayers.
    out = mask;
}

}  // namespace detail

// Declares a designer-set layer mask field of C.
template <class C, class B>
void LayerMaskField(engine::data::TypeBuilder<C>& t, const std::string& name, engine::LayerMask B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    t.Fields().push_back({name, "an array of layer names",
                          [member](void* target, const engine::data::Json& j, const std::string& path,
                                   engine::data::DecodeContext& ctx) {
                              // `target` must have been erased from a C*, not a B*, for this cast
                              // to be valid.
                              detail::DecodeLayerMask(j, static_cast<C*>(target)->*member, path, ctx);
                          }});
}

}  // namespace engine::data
