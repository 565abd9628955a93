#pragma once
// TADOCommand: a statement or stored procedure run for its effect.
#include <string>

#include "platform/component/component.h"
#include "platform/data/command_exec.h"

namespace plat {

class TADOCommand : public TComponent {
    Q_OBJECT
public:
    explicit TADOCommand(TComponent* owner = nullptr) : TComponent(owner) {}

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* c) { connection_ = c; }
    const std::string& CommandText() const { return commandText_; }
    // For a text command the parameter list follows the ":name" parameters of the text.
    void SetCommandText(const std::string& text);
    TCommandType CommandType() const { return commandType_; }
    void SetCommandType(TCommandType t) { commandType_ = t; }
    int CommandTimeout() const { return commandTimeout_; }
    void SetCommandTimeout(int s) { commandTimeout_ = s; }
    bool ParamCheck() const { return paramCheck_; }
    void SetParamCheck(bool v) { paramCheck_ = v; }
    TParameters& Parameters() { return parameters_; }
    // See TCustomADODataSet::Prepared.
    bool Prepared() const { return prepared_; }
    void SetPrepared(bool p) { prepared_ = p; }

    // Runs the command; returns the rows affected by its last statement (-1 when unknown).
    long long Execute();

private:
    TADOConnection* connection_ = nullptr;
    std::string commandText_;
    TCommandType commandType_ = TCommandType::cmdText;
    int commandTimeout_ = 30;
    bool paramCheck_ = true;
    bool prepared_ = false;
    TParameters parameters_;
};

} // namespace plat
