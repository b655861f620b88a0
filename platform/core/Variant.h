#pragma once
// A VB Variant: Empty, Null, Boolean, Byte, Integer (16 bit), Long (32 bit), Single, Double,
// Date (serial double), String (UTF-8), byte array and variant array, both with a lower bound.
// Conversions and comparisons live in VbConv.h; this type only stores and tells its kind.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// VB's VarType codes.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Date = 7,
    String = 8,
    Boolean = 11,
    Variant = 12,
    Byte = 17,
    Array = 0x2000,
};

struct ByteArray {
    std::vector<uint8_t> data;
    int32_t lowerBound = 0;

    int32_t LBound() const { return lowerBound; }
    int32_t UBound() const { return lowerBound + static_cast<int32_t>(data.size()) - 1; }
    bool operator==(const ByteArray&) const = default;
};

class Variant;

struct VariantArray {
    std::vector<Variant> items;
    int32_t lowerBound = 0;

    int32_t LBound() const { return lowerBound; }
    int32_t UBound() const;  // defined below, where Variant is complete
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};
struct DateValue {
    double serial = 0.0;  // days since 1899-12-30, time as the fraction
    bool operator==(const DateValue&) const = default;
};

// Holds a variant array by value: copying a Variant copies its array, as VB assignment does.
class ArrayBox {
public:
    explicit ArrayBox(VariantArray a);
    ArrayBox(const ArrayBox& o);
    ArrayBox& operator=(const ArrayBox& o);
    ArrayBox(ArrayBox&&) noexcept = default;
    ArrayBox& operator=(ArrayBox&&) noexcept = default;
    ~ArrayBox();
    const VariantArray& get() const { return *p_; }
    VariantArray& get() { return *p_; }

private:
    std::unique_ptr<VariantArray> p_;
};

class Variant {
public:
    using Storage = std::variant<std::monostate, NullValue, bool, uint8_t, int16_t, int32_t, float, double,
                                 DateValue, std::string, ByteArray, ArrayBox>;

    Variant() = default;
    Variant(bool v) : v_(v) {}
    Variant(uint8_t v) : v_(v) {}
    Variant(int16_t v) : v_(v) {}
    Variant(int32_t v) : v_(v) {}
    Variant(float v) : v_(v) {}
    Variant(double v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v)) {}
    Variant(ByteArray v) : v_(std::move(v)) {}
    Variant(VariantArray v) : v_(ArrayBox(std::move(v))) {}
    Variant(NullValue v) : v_(v) {}
    Variant(DateValue v) : v_(v) {}
    // Plain int literals become Long, as a VB numeric literal that does not fit an Integer would.
    Variant(int64_t) = delete;

    static Variant Null() { return Variant(NullValue{}); }
    static Variant Date(double serial) { return Variant(DateValue{serial}); }
    static Variant Bytes(std::vector<uint8_t> data, int32_t lowerBound = 0)
    {
        return Variant(ByteArray{std::move(data), lowerBound});
    }

    VarType Type() const;
    bool IsEmpty() const { return v_.index() == 0; }
    bool IsNull() const { return std::holds_alternative<NullValue>(v_); }
    bool IsString() const { return std::holds_alternative<std::string>(v_); }
    bool IsByteArray() const { return std::holds_alternative<ByteArray>(v_); }
    bool IsVariantArray() const { return std::holds_alternative<ArrayBox>(v_); }
    bool IsArray() const { return IsByteArray() || IsVariantArray(); }
    bool IsNumericType() const;  // Byte, Integer, Long, Single, Double, Boolean, Date

    // Typed access to the stored value; nullptr when the variant holds another kind.
    template <typename T>
    const T* Get() const
    {
        return std::get_if<T>(&v_);
    }
    template <typename T>
    T* Get()
    {
        return std::get_if<T>(&v_);
    }
    const VariantArray* GetArray() const
    {
        auto p = std::get_if<ArrayBox>(&v_);
        return p ? &p->get() : nullptr;
    }
    VariantArray* GetArray()
    {
        auto p = std::get_if<ArrayBox>(&v_);
        return p ? &p->get() : nullptr;
    }

    const Storage& Raw() const { return v_; }

    // Exact equality of kind and value (not VB's comparison; see VbConv.h for that).
    bool SameAs(const Variant& other) const;

private:
    Storage v_;
};

inline int32_t VariantArray::UBound() const
{
    return lowerBound + static_cast<int32_t>(items.size()) - 1;
}

}  // namespace platform
