#pragma once
// The JSON library with the field codecs by type, for code that reads or writes data: layouts,
// scenarios, logs and tests. detail::Codec<T> reads and writes a single value the way a described
// field of type T is read and written.
#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace lb::detail {

// (Specializations with `supported` written the older way take its place; see InlineCodec.)
template <class T>
struct Codec {
    static const FieldCodec& Of() {
        const FieldCodec* c = CodecOf<T>::Get();
        if (!c) throw FieldError("this type cannot be set from data");
        return *c;
    }
    static Json Read(const T& v) { return Of().Read(&v); }
    static void Write(T& v, const Json& j, const ObjectResolver* resolver) { Of().Write(&v, j, resolver); }
    static void Remap(T& v, const Remapper& map) { Of().Remap(&v, map); }
};

}  // namespace lb::detail
