#pragma once
// Exception classes of the runtime layer. Every exception carries a message and reports
// its class name, so the application's error handler can tell them apart by name.
#include <stdexcept>
#include <string>

namespace plat {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    virtual const char* ClassName() const { return "Exception"; }
    // True when this exception is of the named class or descends from it.
    virtual bool InheritsFrom(const std::string& className) const { return className == "Exception"; }

private:
    std::string message_;
};

#define VK_DECLARE_EXCEPTION(Name, Base)                                                    \
    class Name : public Base {                                                               \
    public:                                                                                  \
        using Base::Base;                                                                    \
        const char* ClassName() const override { return #Name; }                             \
        bool InheritsFrom(const std::string& c) const override                               \
        {                                                                                    \
            return c == #Name || Base::InheritsFrom(c);                                      \
        }                                                                                    \
    };

VK_DECLARE_EXCEPTION(EConvertError, Exception)
VK_DECLARE_EXCEPTION(EListError, Exception)
VK_DECLARE_EXCEPTION(EStringListError, Exception)
VK_DECLARE_EXCEPTION(EStreamError, Exception)
VK_DECLARE_EXCEPTION(EReadError, EStreamError)
VK_DECLARE_EXCEPTION(EWriteError, EStreamError)
VK_DECLARE_EXCEPTION(EFilerError, EStreamError)
VK_DECLARE_EXCEPTION(EFOpenError, EStreamError)
VK_DECLARE_EXCEPTION(EFCreateError, EStreamError)
VK_DECLARE_EXCEPTION(EAbstractError, Exception)
VK_DECLARE_EXCEPTION(EAbort, Exception)
VK_DECLARE_EXCEPTION(EVariantError, Exception)
VK_DECLARE_EXCEPTION(EInvalidCast, Exception)
VK_DECLARE_EXCEPTION(EExternal, Exception)
VK_DECLARE_EXCEPTION(EAccessViolation, EExternal)
VK_DECLARE_EXCEPTION(EIntError, EExternal)
VK_DECLARE_EXCEPTION(EDivByZero, EIntError)
VK_DECLARE_EXCEPTION(ERangeError, EIntError)
VK_DECLARE_EXCEPTION(EIntOverflow, EIntError)
VK_DECLARE_EXCEPTION(EMathError, EExternal)
VK_DECLARE_EXCEPTION(EZeroDivide, EMathError)
VK_DECLARE_EXCEPTION(EOverflow, EMathError)
VK_DECLARE_EXCEPTION(EInvalidOp, EMathError)
VK_DECLARE_EXCEPTION(EOutOfMemory, Exception)
VK_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VK_DECLARE_EXCEPTION(ERegistryException, Exception)
VK_DECLARE_EXCEPTION(EComponentError, Exception)
VK_DECLARE_EXCEPTION(EClassNotFound, EFilerError)

// An automation failure, with the error code the automation server returned.
class EOleException : public Exception {
public:
    EOleException(std::string message, int errorCode = 0,
                  std::string source = {}, std::string helpFile = {})
        : Exception(std::move(message)), errorCode_(errorCode),
          source_(std::move(source)), helpFile_(std::move(helpFile)) {}
    const char* ClassName() const override { return "EOleException"; }
    bool InheritsFrom(const std::string& c) const override
    {
        return c == "EOleException" || c == "EOleSysError" || c == "EOleError" || Exception::InheritsFrom(c);
    }
    int ErrorCode() const { return errorCode_; }
    const std::string& Source() const { return source_; }
    const std::string& HelpFile() const { return helpFile_; }

private:
    int errorCode_;
    std::string source_;
    std::string helpFile_;
};

} // namespace plat
