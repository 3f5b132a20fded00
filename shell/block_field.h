// How a dialog control names the field of the parameter block it shows: an accessor made from a
// pointer to the member, so the compiler checks that the field exists and has the control's
// type (a float bound to a check box does not compile). The block itself is the dialog's user
// data, which the host hands back untyped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

using IntField = int32_t& (*)(void* block);
using FloatField = float& (*)(void* block);

namespace block_field_detail {
template <class Member>
struct MemberOf;
template <class Block, class Word>
struct MemberOf<Word Block::*> {
    using BlockType = Block;
    using WordType = Word;
};
}  // namespace block_field_detail

// field<&Params::lines1>: the field itself.
template <auto member>
inline constexpr auto field = +[](void* block) -> auto& {
    using Of = block_field_detail::MemberOf<decltype(member)>;
    return static_cast<typename Of::BlockType*>(block)->*member;
};

// element<&Params::colorsValue, 2>: one element of an array field, its index checked.
template <auto member, size_t index>
inline constexpr auto element = +[](void* block) -> auto& {
    using Of = block_field_detail::MemberOf<decltype(member)>;
    static_assert(index < std::extent_v<typename Of::WordType>, "no such element");
    return (static_cast<typename Of::BlockType*>(block)->*member)[index];
};

// The field of a spin edit: an int (shown without decimals) or a float (with two).
struct SpinField {
    IntField integer = nullptr;
    FloatField real = nullptr;
    constexpr SpinField(IntField f) : integer(f) {}
    constexpr SpinField(FloatField f) : real(f) {}
};
