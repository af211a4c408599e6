// Signal: a synchronous notice with any number of listeners. A send goes over the listeners as
// they stood when it began, so a listener that adds or removes listeners (itself included) during
// a send changes the next send, not this one. Each Connect returns a token; removing by token
// removes exactly that registration. A removed listener is not called again, even mid-send.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Connect(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++m_nextToken, std::move(handler), true});
        auto next = std::make_shared<List>(*m_list);
        next->push_back(entry);
        m_list = std::move(next);
        return entry->token;
    }

    void Disconnect(Token token) {
        auto next = std::make_shared<List>();
        next->reserve(m_list->size());
        for (const auto& entry : *m_list) {
            if (entry->token == token) {
                entry->live = false;
            } else {
                next->push_back(entry);
            }
        }
        m_list = std::move(next);
    }

    void Send(Args... args) const {
        const std::shared_ptr<const List> snapshot = m_list;
        for (const auto& entry : *snapshot) {
            if (entry->live) entry->handler(args...);
        }
    }

    size_t Count() const { return m_list->size(); }
    void Clear() {
        for (const auto& entry : *m_list) entry->live = false;
        m_list = std::make_shared<List>();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<List> m_list = std::make_shared<List>();
    Token m_nextToken = 0;
};
