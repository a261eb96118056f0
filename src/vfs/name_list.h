#pragma once
// Two small singly linked lists: owned file names, and owned mount points.

class TVFSProvider;

template <typename T>
struct ListNode {
    T item;
    ListNode* next;
};

class NameList {
public:
    NameList() = default;
    ~NameList() { clear(); }  // an owner that did not clear it first leaks nothing
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;

    void add(const char* name);
    int count() const;
    const char* itemAt(int index) const;  // null when out of range
    int indexOf(const char* name) const;  // case-folded compare, -1 if absent
    void clear();

private:
    ListNode<char*>* head_ = nullptr;
};

class ProviderList {
public:
    ProviderList() = default;
    ~ProviderList() { clear(); }
    ProviderList(const ProviderList&) = delete;
    ProviderList& operator=(const ProviderList&) = delete;

    void add(TVFSProvider* provider);
    int count() const;
    TVFSProvider* itemAt(int index) const;
    // Frees the nodes and the providers: a mount point lives until it is unmounted
    // this way or the process ends.
    void clear();

private:
    ListNode<TVFSProvider*>* head_ = nullptr;
};
