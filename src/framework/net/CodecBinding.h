#pragma once
// The declaration of a struct's binding to its description, without the codec's templates: what a generated messages
// header needs to say that the bindings of its structs are compiled once, in that messages file's own codec unit
// (explicit instantiations), and not again in every unit that sends or reads one of them.
#include <memory>
#include <string_view>
#include <vector>

namespace nf::net {

struct Binding;
struct FieldType;
enum class BindMode;

namespace detail {

/// Binds struct T to a description's fields; defined in framework/net/Codec.h.
template <class T>
std::unique_ptr<Binding> bind(const std::vector<FieldType>& fields, BindMode mode, std::string_view where);

}  // namespace detail

}  // namespace nf::net

/// Declares the binding of a generated struct as compiled elsewhere (in its messages file's codec unit).
#define NF_CODEC_EXTERN(T)                                                        \
    extern template std::unique_ptr<::nf::net::Binding> nf::net::detail::bind<T>( \
        const std::vector<::nf::net::FieldType>&, ::nf::net::BindMode, std::string_view)
/// Compiles the binding of a generated struct: one codec unit per messages file does, for each of its structs.
#define NF_CODEC_INSTANTIATE(T)                                                                                     \
    template std::unique_ptr<::nf::net::Binding> nf::net::detail::bind<T>(const std::vector<::nf::net::FieldType>&, \
                                                                          ::nf::net::BindMode, std::string_view)
