#include "vfs/name_list.h"

#include "vfs/text.h"
#include "vfs/vfs.h"

namespace {

template <typename T>
void append(ListNode<T>*& head, T item) {
    ListNode<T>* node = new ListNode<T>{item, nullptr};
    if (!head) {
        head = node;
        return;
    }
    ListNode<T>* tail = head;
    while (tail->next) tail = tail->next;
    tail->next = node;
}

template <typename T>
int countNodes(const ListNode<T>* head) {
    int n = 0;
    for (const ListNode<T>* node = head; node; node = node->next) ++n;
    return n;
}

template <typename T>
T itemAtIndex(const ListNode<T>* head, int index) {
    if (index < 0) return nullptr;
    for (const ListNode<T>* node = head; node; node = node->next) {
        if (index-- == 0) return node->item;
    }
    return nullptr;
}

}  // namespace

void NameList::add(const char* name) {
    const int length = textLength(name);
    char* copy = new char[length + 1];
    copyText(name, copy, length);
    copy[length] = '\0';
    append<char*>(head_, copy);
}

int NameList::count() const { return countNodes(head_); }

const char* NameList::itemAt(int index) const { return itemAtIndex(head_, index); }

int NameList::indexOf(const char* name) const {
    int index = 0;
    for (const ListNode<char*>* node = head_; node; node = node->next, ++index) {
        if (compareText(node->item, name, false, 0) == 0) return index;
    }
    return -1;
}

void NameList::clear() {
    while (head_) {
        ListNode<char*>* node = head_;
        head_ = node->next;
        delete[] node->item;
        delete node;
    }
}

void ProviderList::add(TVFSProvider* provider) { append(head_, provider); }

int ProviderList::count() const { return countNodes(head_); }

TVFSProvider* ProviderList::itemAt(int index) const { return itemAtIndex(head_, index); }

void ProviderList::clear() {
    while (head_) {
        ListNode<TVFSProvider*>* node = head_;
        head_ = node->next;
        delete node->item;
        delete node;
    }
}
